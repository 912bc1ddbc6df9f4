#pragma once
// One entry of the panel list "UIPanelType": a panel kind and its template.
#include <string>

#include "presentation/panels/UIPanelType.h"

struct UIPanelInfo {
    // Not read from the file: parsed from panelTypeString once the entry is read.
    UIPanelType panelType = UIPanelType::NONE;
    std::string panelTypeString;  // JSON "panelTypeString": the member name, exactly
    std::string path;             // JSON "path": the template's resource path

    // Parses panelTypeString; false when it names no member.
    bool OnAfterDeserialize();
};
