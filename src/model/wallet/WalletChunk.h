// The "WALLET" chunk text: one JSON object from currency id to balance, each balance an exact JSON
// integer of any length. Read and written by hand so that no balance passes through a double.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/wallet/Currency.h"

namespace precinct::model {

// Balances in insertion order, each id once.
using CurrencyBalances = std::vector<std::pair<std::string, CurrencyAmount>>;

// Compact JSON, members in order. An id that is not UTF-8 is a framework::SaveFormatError.
std::string WriteWalletChunk(const CurrencyBalances& balances);

// Reads the object; anything else (a member that is not a whole number, an id twice, more than
// MaxBalanceDigits digits, text after the object) is a framework::SaveFormatError saying what and where.
CurrencyBalances ReadWalletChunk(std::string_view text);

inline constexpr std::size_t MaxBalanceDigits = 4096;

}  // namespace precinct::model
