#pragma once
// A peer of services/: the checker must refuse it.
#include "services/Mav_Ads.hpp"
