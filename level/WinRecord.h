#pragma once
// The one record of a won play. The win screen, the level-won panel and the
// older win window can each be shown for the same win; whichever comes first
// records it (`InitGame.WInData`: stars, best score, highest level, the life
// back), and the others find it recorded. The guard is cleared when a level's
// display starts and when the map starts.
namespace WinRecord {

// Records the win unless this play's win is recorded already; true when it recorded.
bool RecordOnce(const char* who);

}  // namespace WinRecord
