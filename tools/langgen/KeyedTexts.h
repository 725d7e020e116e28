#pragma once

#include "LangText.h"

#include <QList>

// Every keyed text the code of Kestrelog and Tabulor can build outside window loading: the tables of
// texts each part of the programs keeps.
QList<LangText> KeyedTexts();
