#pragma once
// The chapter page the map opens on, worked out once per entry from the flags
// the level left behind, for every component that shows the page (the top
// bar's chapter name, the page view, the level buttons and the backdrop).
class MapEntryPage {
public:
    // The page for the current flags (0 to 25). Clears the page corrections the
    // quit panel sets with a restart (bRstart2, bRstart4 to bRstart6), so that
    // every component sees one answer: call it once per entry.
    static int Choose();

    // The page chosen for the map scene now loaded; set when the scene is built.
    static inline int current = 0;
};
