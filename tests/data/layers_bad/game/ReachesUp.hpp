#pragma once
// Reaches up a layer: the checker must refuse it.
#include "ui/PlayUI.hpp"
