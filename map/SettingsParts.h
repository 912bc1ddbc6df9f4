#pragma once
// Joins the map's settings, help, policy, rating, notice and exit panels, the
// drawer and its older settings tab to the registries beneath them.
void RegisterSettingsParts();
