#pragma once
// The one rule by which every stat adjustment of an enemy is applied: a percentage of the value
// is added to it (10 means +10 %, -20 means -20 %).

inline void AddPercent(float& value, float percent) { value += value * percent / 100; }
