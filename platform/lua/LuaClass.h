/*
 * Turns C++ callables into thunks of a few fixed types and stores them, under script names, in the
 * class record that ClassOf<T>() yields. The builder holds only a reference to that record, so the
 * registrations outlast it. Each registering call takes the callable apart with Signature, wraps
 * it and writes a Member into one of two tables: members for instances, statics for the type. When
 * a thunk runs, it casts self back to T if it has one, then leaves the Lua stack to InvokeArgs or
 * PushResult.
 */
#pragma once
// Registering a host type with the scripts. C++ has no reflection, so each
// type lists what scripts may reach, under the names scripts use:
//
//   Engine::Lua::LuaClass<Mission>("Mission")
//       .Method("GetTitle", &Mission::GetTitle)
//       .Property("Progress", &Mission::Progress, &Mission::SetProgress)
//       .Field("count", &Mission::count)
//       .Static("Find", &Mission::Find);
//
// Instance methods are called with ':' (self first). Statics are reached
// through the type's static table (LuaState::SetStaticGlobal<T>), with '.' or
// ':'. Registration is process-wide, main thread, before scripts use the
// type; registering a member again replaces it.

#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/lua/LuaStack.h"

namespace Engine::Lua {

namespace detail {

// The fallback for lambdas and function objects reads the type of operator(), which must be
// neither overloaded nor a template, or its address would be ambiguous.
template <class F>
struct Signature : Signature<decltype(&std::remove_cvref_t<F>::operator())> {};
template <class R, class... A>
struct Signature<R (*)(A...)> {
    using Ret = R;
    using Args = std::tuple<A...>;
};
template <class R, class... A>
struct Signature<R (*)(A...) noexcept> : Signature<R (*)(A...)> {};
template <class R, class... A>
struct Signature<R(A...)> : Signature<R (*)(A...)> {};
// C is left out of Args, so for a member pointer the tuple holds just the script's arguments,
// while a callable's tuple still starts with its object parameter.
template <class R, class C, class... A>
struct Signature<R (C::*)(A...)> : Signature<R (*)(A...)> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) const> : Signature<R (*)(A...)> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) noexcept> : Signature<R (*)(A...)> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) const noexcept> : Signature<R (*)(A...)> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) & > : Signature<R (*)(A...)> {};

// Turns a tuple of argument types back into the parameter pack that InvokeArgs takes.
template <class R, class Tuple>
struct Invoker;
template <class R, class... A>
struct Invoker<R, std::tuple<A...>> {
    template <class Fn>
    static int Run(lua_State* L, int first, std::string_view name, Fn& fn)
    {
        return InvokeArgs<R, A...>(L, first, name, fn);
    }
};

// Removes the object parameter: for int(Mission&, int, bool) the tuple becomes <int, bool>. The
// empty tuple has no specialisation, so an instance callable without parameters does not compile.
template <class Tuple>
struct DropFirst;
template <class H, class... A>
struct DropFirst<std::tuple<H, A...>> {
    using type = std::tuple<A...>;
};

// Wraps an instance callable (member pointer, or callable whose first
// parameter is T&) as a thunk taking self.
template <class T, class F>
MethodThunk MakeMethod(std::string qualified, F f)
{
    if constexpr (std::is_member_function_pointer_v<F>) {
        using Sig = Signature<F>;
        return [qualified = std::move(qualified), f](lua_State* L, void* self) -> int {
            auto* obj = static_cast<T*>(self);
            // decltype(auto) lets a reference result stay a reference, in step with Sig::Ret.
            auto call = [obj, f](auto&&... a) -> decltype(auto) { return (obj->*f)(std::forward<decltype(a)>(a)...); };
            // Self sits at index 1, so the script's own arguments start at 2.
            return Invoker<typename Sig::Ret, typename Sig::Args>::Run(L, 2, qualified, call);
        };
    } else {
        using Sig = Signature<F>;
        using Rest = typename DropFirst<typename Sig::Args>::type;
        // mutable, because f is the thunk's own copy and its operator() may be non-const.
        return [qualified = std::move(qualified), f](lua_State* L, void* self) mutable -> int {
            auto* obj = static_cast<T*>(self);
            auto call = [obj, &f](auto&&... a) -> decltype(auto) { return f(*obj, std::forward<decltype(a)>(a)...); };
            return Invoker<typename Sig::Ret, Rest>::Run(L, 2, qualified, call);
        };
    }
}

// The caller passes first, the index of the first argument, so one thunk can serve '.' calls and
// ':' calls, where the table itself takes up a slot.
template <class F>
StaticThunk MakeStatic(std::string qualified, F f)
{
    using Sig = Signature<F>;
    return [qualified = std::move(qualified), f](lua_State* L, int first) mutable -> int {
        return Invoker<typename Sig::Ret, typename Sig::Args>::Run(L, first, qualified, f);
    };
}

// A getter: member pointer, or callable taking const T& (or T&).
template <class T, class G>
GetThunk MakeGetter(std::string qualified, G g)
{
    return [qualified = std::move(qualified), g](lua_State* L, void* self) mutable -> int {
        auto* obj = static_cast<T*>(self);
        if constexpr (std::is_member_function_pointer_v<G>) {
            // The result type is spelled out so that a returned reference reaches PushResult as
            // one. The decltype operand is not evaluated, so the getter runs once.
            return PushResult<decltype((obj->*g)())>(L, (obj->*g)());
        } else {
            return PushResult<decltype(g(*obj))>(L, g(*obj));
        }
    };
}

// V is the parameter that receives the script's value: the first one of a member pointer, or the
// second one of a callable, after its object. InvokeArgs converts the value at valueIndex as a
// one-argument call, and whatever the setter returns is dropped.
template <class T, class S>
SetThunk MakeSetter(std::string qualified, S s)
{
    using Sig = Signature<S>;
    using Args = std::conditional_t<std::is_member_function_pointer_v<S>, typename Sig::Args,
                                    typename DropFirst<typename Sig::Args>::type>;
    using V = std::tuple_element_t<0, Args>;
    return [qualified = std::move(qualified), s](lua_State* L, void* self, int valueIndex) mutable -> int {
        auto* obj = static_cast<T*>(self);
        auto call = [obj, &s](auto&& v) {
            if constexpr (std::is_member_function_pointer_v<S>) {
                (obj->*s)(std::forward<decltype(v)>(v));
            } else {
                s(*obj, std::forward<decltype(v)>(v));
            }
        };
        return InvokeArgs<void, V>(L, valueIndex, qualified, call);
    };
}

}  // namespace detail

template <class T>
class LuaClass {
public:
    explicit LuaClass(std::string name) : info_(ClassOf<T>())
    {
        // Set before members are added, because Qualified copies the name into each thunk as it is
        // made.
        info_.name = std::move(name);
        info_.registered = true;
    }

    // Members of B become reachable on T, and a T passes where a B is expected.
    template <class B>
    LuaClass& Base()
    {
        static_assert(std::is_base_of_v<B, T>);
        // Records are compared by address, so naming the same base twice adds one entry.
        for (const auto& b : info_.bases) {
            if (b.info == &ClassOf<B>()) {
                return *this;
            }
        }
        // The cast goes through T* because, with multiple inheritance, the B part may lie at an
        // offset inside T. Casting the void* straight to B* would skip that adjustment.
        info_.bases.push_back({&ClassOf<B>(), [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); }});
        return *this;
    }

    template <class F>
    LuaClass& Method(const std::string& name, F f)
    {
        // The four slots are instance call, static call, getter and setter. The whole entry is
        // replaced, so a property registered again as a method loses its getter and setter.
        info_.members[name] = detail::Member{detail::MakeMethod<T>(Qualified(name), f), {}, {}, {}};
        return *this;
    }

    template <class G>
    LuaClass& Property(const std::string& name, G get)
    {
        // The setter slot stays empty, even if an earlier registration of this name had one.
        info_.members[name] = detail::Member{{}, {}, detail::MakeGetter<T>(Qualified(name), get), {}};
        return *this;
    }

    template <class G, class S>
    LuaClass& Property(const std::string& name, G get, S set)
    {
        info_.members[name] = detail::Member{
            {}, {}, detail::MakeGetter<T>(Qualified(name), get), detail::MakeSetter<T>(Qualified(name), set)};
        return *this;
    }

    // The setter takes its value by copy and moves it in, so M must be assignable; a const field
    // does not compile here and needs the getter-only Property.
    template <class M>
    LuaClass& Field(const std::string& name, M T::*field)
    {
        auto get = [field](const T& o) -> const M& { return o.*field; };
        auto set = [field](T& o, M v) { o.*field = std::move(v); };
        return Property(name, get, set);
    }

    template <class F>
    LuaClass& Static(const std::string& name, F f)
    {
        // Statics have a table of their own, so an instance member may share the name.
        info_.statics[name] = detail::Member{{}, detail::MakeStatic(Qualified(name), f), {}, {}};
        return *this;
    }

    // Getter and setter are plain callables: R() and void(V).
    template <class G>
    LuaClass& StaticProperty(const std::string& name, G get)
    {
        info_.statics[name] = detail::Member{{}, {}, StaticGetter(get), {}};
        return *this;
    }

    template <class G, class S>
    LuaClass& StaticProperty(const std::string& name, G get, S set)
    {
        using Sig = detail::Signature<S>;
        using V = std::tuple_element_t<0, typename Sig::Args>;
        auto qualified = Qualified(name);
        // The setter has the same thunk type as an instance setter but ignores self, as
        // StaticGetter does.
        info_.statics[name] = detail::Member{
            {}, {}, StaticGetter(get), [qualified, set](lua_State* L, void*, int valueIndex) mutable -> int {
                return detail::InvokeArgs<void, V>(L, valueIndex, qualified, set);
            }};
        return *this;
    }

private:
    // Gives "Mission.Progress" for the member Progress of Mission.
    std::string Qualified(const std::string& member) const { return info_.name + "." + member; }

    template <class G>
    static detail::GetThunk StaticGetter(G get)
    {
        return [get](lua_State* L, void*) mutable -> int { return detail::PushResult<decltype(get())>(L, get()); };
    }

    ClassInfo& info_;
};

}  // namespace Engine::Lua
