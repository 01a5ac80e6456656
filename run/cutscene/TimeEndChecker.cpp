/*
 * Reports an armed checker's switch-off once, disarming first because the report may unload the
 * cutscene.
 */
#include "run/cutscene/TimeEndChecker.h"

#include "run/cutscene/TimeLineController.h"

void TimeEndChecker::OnDisable()
{
    if (!armed_) {
        return;
    }
    armed_ = false;
    if (TimeLineController::instance) {
        TimeLineController::instance->ReportEnd(*this);
    } else {
        TimeLineController::PublishEnd(timeLineType);
    }
}
