#pragma once
#include <vector>

#include "game/catalogue/PieceType.h"

// Every row of the piece type catalogue, 2,234 of them, in the order the catalogue enumerates them. Generated
// from the ladder shapes and family lists in PieceTypeRows.cpp; testdata/catalogue.csv pins the result.
std::vector<PieceType> MakePieceTypeRows();
