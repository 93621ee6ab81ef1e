/*
 * Reads and writes a single integer flag in the store under one shared key.
 */
#include "game/player/data_item_take_gun.h"

#include "engine/storage/store.h"

int DataItemTakeGun::IsShowItemTakeGun() { return engine::Store::instance().getInt(IS_SHOW_ITEM_TAKE_GUN, 0); }
void DataItemTakeGun::SetIsShowItemTakeGun(int value) { engine::Store::instance().setInt(IS_SHOW_ITEM_TAKE_GUN, value); }
