/*
 * Overwrites the widget's left and right anchor offsets with opposite values, by default 70 and
 * -70, so repeated calls do not add up.
 */
#include "ui/frontend/WidgetAnchorAdjust.h"

#include "framework/util/Util.h"
#include "platform/widgets/UIWidget.h"

void WidgetAnchorAdjust::Awake()
{
    if (Orvel::Util::IsIpad()) {
        Adjust();
    }
}

void WidgetAnchorAdjust::Adjust()
{
    if (auto* w = GetComponent<Engine::UIWidget>()) {
        w->leftAnchor.absolute = adjustHorizontal;
        w->rightAnchor.absolute = -adjustHorizontal;
    }
}
