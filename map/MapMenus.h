#pragma once
// Makes the map's side buttons, feature entries and corner menus known to the
// templates, and joins them to what calls them from below: the partner
// video's reward, the level's buy-shots button. Called once at start-up.
void RegisterMapMenus();
