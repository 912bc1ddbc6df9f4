#pragma once
// Joins this subsystem's windows and menus to the registries of the layers beneath
// it. Called once at start-up, before any scene is built.
void RegisterRewardsParts();
