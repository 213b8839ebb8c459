/*
 * Stamps a fresh record's creation time; the other members keep their in-class defaults.
 */
#include "game/economy/DataUserSave.h"

#include "game/foundation/Utils.h"

DataUserSave::DataUserSave() : firstLoginTime(Utils::GetTimeStamp()) {}
