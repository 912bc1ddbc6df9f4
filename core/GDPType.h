#pragma once
// The reason given with a diamond spend. Only BUYLOVE changes what the spend
// does (no coin sound); the others are carried along for the records.
enum class GDPType {
    NONE = 0,
    BUYSKILL = 1,      // boosters
    BUYLOVE = 2,       // lives
    BUYBUBBLE = 3,     // extra shots in a level
    BUYGANG = 4,       // a bucket skill in a level
    BUYGB = 5,         // coins
    BUGDAOJU = 6,      // shop items
    BUYBUQIANDAO = 7,  // a missed sign-in day
    ZHUANPAN = 8,      // prize-wheel spins
    Dare = 8,          // challenge-mode payments share the wheel's value
};
