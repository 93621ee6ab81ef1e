#pragma once
// The persisted level record: the stage, from 1 upward, and the level inside it, 1 to 5
// (0 only for a new player's very first level).
struct StageData {
    int stage = 1;
    int level = 1;
};
