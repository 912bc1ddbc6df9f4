/*
 * Turns an entry's name text into its enum value; an unknown name leaves the old value in place.
 */
#include "presentation/panels/UIPanelInfo.h"

bool UIPanelInfo::OnAfterDeserialize() {
    const auto parsed = ParseUIPanelType(panelTypeString);
    if (!parsed) return false;
    panelType = *parsed;
    return true;
}
