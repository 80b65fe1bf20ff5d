// The one currency amount type: an arbitrary-precision signed integer, so balances never wrap or
// lose digits. The widgets read balances in it and the model's wallet keeps them in it.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>

namespace precinct::framework {

using CurrencyAmount = boost::multiprecision::cpp_int;

}  // namespace precinct::framework
