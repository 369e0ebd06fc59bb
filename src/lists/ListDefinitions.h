#pragma once

#include "ListDefinition.h"

// The six list windows are one ListWindow each, told apart by these definitions.
ListDefinition listDefinition(ListDefinition::Kind kind);
