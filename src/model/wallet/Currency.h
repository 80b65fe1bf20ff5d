// Currency amounts in the model: the framework's one amount type (an arbitrary-precision integer).
#pragma once

#include "framework/widgets/CurrencyAmount.h"

namespace precinct::model {

using CurrencyAmount = framework::CurrencyAmount;

}  // namespace precinct::model
