/*
 * Records what a coroutine waits for at each co_await and logs an exception that escapes its body.
 * The await_transform overloads fill the promise's wait with a kind and, where needed, a deadline
 * or predicate, then hand back an awaiter that suspends. Nothing here resumes a routine: the
 * scheduler does that from the recorded wait.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

#include <exception>
#include <string>

namespace Engine {

void Routine::promise_type::unhandled_exception()
{
    // Rethrowing the exception in flight recovers its type, so that what() can be logged when
    // there is one; neither handler lets it travel on to the resumer.
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("[Engine] a routine failed and was stopped: ") + e.what());
    } catch (...) {
        Debug::LogError("[Engine] a routine failed and was stopped");
    }
}

namespace {

std::suspend_always Suspend(RoutineWait& w, RoutineWait::Kind kind)
{
    // Starting from a fresh value drops the deadline and predicate of the previous wait, including
    // whatever that predicate captured.
    w = RoutineWait{};
    w.kind = kind;
    w.frame = Time::frameCount;
    return {};
}

}  // namespace

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds s)
{
    auto r = Suspend(wait, RoutineWait::Kind::Seconds);
    wait.until = Time::timeAsDouble + static_cast<double>(s.seconds);
    return r;
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime s)
{
    auto r = Suspend(wait, RoutineWait::Kind::Realtime);
    wait.until = Time::realtimeSinceStartupAsDouble + static_cast<double>(s.seconds);
    return r;
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil u)
{
    auto r = Suspend(wait, RoutineWait::Kind::Until);
    wait.predicate = std::move(u.predicate);
    return r;
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile u)
{
    auto r = Suspend(wait, RoutineWait::Kind::While);
    wait.predicate = std::move(u.predicate);
    return r;
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) { return Suspend(wait, RoutineWait::Kind::NextFrame); }
std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame)
{
    return Suspend(wait, RoutineWait::Kind::EndOfFrame);
}
std::suspend_always Routine::promise_type::await_transform(WaitForFixedUpdate)
{
    return Suspend(wait, RoutineWait::Kind::FixedUpdate);
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child)
{
    // The returned awaiter is dropped because ChildAwaiter does the suspending. Release empties
    // the child Routine, so its destructor does not destroy the frame that pendingChild will point
    // to.
    Suspend(wait, RoutineWait::Kind::Child);
    return ChildAwaiter{this, child.Release()};
}

}  // namespace Engine
