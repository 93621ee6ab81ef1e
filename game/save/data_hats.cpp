/*
 * Keeps the worn hat and one ownership flag per hat in the settings store; wearing and unlocking
 * are separate writes, and neither checks the other.
 */
#include "game/save/data_hats.h"

#include "engine/storage/store.h"

using engine::store;

std::string DataHats::HatFlagKey(int index) { return std::string(INDEX_HAT_DATA) + std::to_string(index); }
int DataHats::GetIndexHat() { return store().getInt(INDEX_HAT_DATA, 0); }
void DataHats::SetIndexHat(int index) { store().setInt(INDEX_HAT_DATA, index); }
void DataHats::UnlockHat(int index) { store().setInt(HatFlagKey(index), 1); }
bool DataHats::IsUnlockHat(int index) { return store().getInt(HatFlagKey(index), 0) == 1; }
