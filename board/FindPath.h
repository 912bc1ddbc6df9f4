#pragma once
// The fly-level path finder's flags, which aiming and shooting wait on. The
// finder itself comes with the fly levels.
class FindPath {
public:
    static inline bool bpath = false;   // a path for the flying character is pending
    static inline bool bpath2 = false;  // the flying character is moving
};
