// Currency amounts: arbitrary-precision signed integers, so balances never wrap or lose digits.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>

namespace precinct::model {

using CurrencyAmount = boost::multiprecision::cpp_int;

}  // namespace precinct::model
