/*
 * Writes the wallet as one flat JSON object of currency ids and whole numbers, and reads it back
 * strictly. The reader moves a single position forward through the text, and each helper leaves it
 * just after what it consumed. Balances go from digits straight into the amount type, so large
 * ones lose no precision. Input that breaks the format raises SaveFormatError with the offset
 * reached.
 */
#include "model/wallet/WalletChunk.h"

#include <nlohmann/json.hpp>

#include "framework/save/Errors.h"
#include "framework/save/JsonText.h"

namespace precinct::model {

namespace {

using framework::SaveFormatError;

class WalletReader {
public:
    explicit WalletReader(std::string_view text) : _text(text) {}

    CurrencyBalances Read() {
        CurrencyBalances balances;
        SkipWhite();
        Expect('{');
        SkipWhite();
        if (Peek() == '}') {
            ++_pos;
        } else {
            while (true) {
                SkipWhite();
                std::string id = ReadString();
                // Compared after decoding, so an id written with escapes still counts as a
                // duplicate of the same id written plainly.
                for (const auto& [known, amount] : balances)
                    if (known == id) Fail("the currency \"" + id + "\" appears twice");
                SkipWhite();
                Expect(':');
                SkipWhite();
                balances.emplace_back(std::move(id), ReadInteger());
                SkipWhite();
                if (Peek() == ',') {
                    ++_pos;
                    // The next round demands another id, so a comma right before the closing brace
                    // fails.
                    continue;
                }
                Expect('}');
                break;
            }
        }
        SkipWhite();
        if (_pos != _text.size()) Fail("text follows the object");
        return balances;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw SaveFormatError("Chunk WALLET: " + what + " at offset " + std::to_string(_pos));
    }
    // Yields a null character at the end of the text, so Expect fails there instead of reading
    // beyond it.
    char Peek() const { return _pos < _text.size() ? _text[_pos] : '\0'; }
    void Expect(char c) {
        if (Peek() != c) Fail(std::string("expected '") + c + "'");
        ++_pos;
    }
    void SkipWhite() {
        while (_pos < _text.size() &&
               (_text[_pos] == ' ' || _text[_pos] == '\t' || _text[_pos] == '\n' || _text[_pos] == '\r'))
            ++_pos;
    }

    // The string token is found here and decoded by the JSON reader, which checks escapes and UTF-8.
    std::string ReadString() {
        if (Peek() != '"') Fail("expected a currency id");
        const std::size_t start = _pos++;
        while (_pos < _text.size() && _text[_pos] != '"') {
            // Steps over the escaped character too, so that an escaped quote does not end the
            // token. A backslash at the very end pushes the position past the size, which is why
            // the check below uses >=.
            if (_text[_pos] == '\\') ++_pos;
            ++_pos;
        }
        if (_pos >= _text.size()) Fail("the currency id has no end");
        ++_pos;
        try {
            // The slice includes both quotes, as the JSON reader needs a complete string token.
            return nlohmann::json::parse(_text.substr(start, _pos - start)).get<std::string>();
        } catch (const nlohmann::json::exception& error) {
            Fail(std::string("the currency id is not a JSON string (") + error.what() + ")");
        }
    }

    CurrencyAmount ReadInteger() {
        const std::size_t start = _pos;
        if (Peek() == '-') ++_pos;
        const std::size_t digitsStart = _pos;
        while (_pos < _text.size() && _text[_pos] >= '0' && _text[_pos] <= '9') ++_pos;
        // The sign is not counted, so a lone "-" has 0 digits and fails.
        const std::size_t digits = _pos - digitsStart;
        if (digits == 0) Fail("expected a whole number");
        // "0" passes because it is a single digit, while "007" is refused.
        if (digits > 1 && _text[digitsStart] == '0') Fail("a number has a leading zero");
        // For "1.5" the digits stop at the point; this test names the real cause before Expect
        // would complain about a missing brace.
        if (Peek() == '.' || Peek() == 'e' || Peek() == 'E') Fail("a balance is not a whole number");
        // Checked before the conversion, so an overlong number is never built.
        if (digits > MaxBalanceDigits) Fail("a balance has more than " + std::to_string(MaxBalanceDigits) + " digits");
        return CurrencyAmount(std::string(_text.substr(start, _pos - start)));
    }

    // A view, so the text must outlive the reader; ReadWalletChunk uses the reader only within its
    // own call.
    std::string_view _text;
    std::size_t _pos = 0;
};

}  // namespace

// Writes no white space and keeps the order of the balances, for example {"gold":120,"gems":5}; an
// empty wallet gives {}.
std::string WriteWalletChunk(const CurrencyBalances& balances) {
    std::string out = "{";
    bool first = true;
    for (const auto& [id, amount] : balances) {
        if (!first) out += ',';
        first = false;
        if (!framework::AppendJsonString(out, id))
            throw SaveFormatError("Chunk WALLET: a currency id is not valid UTF-8");
        out += ':';
        out += amount.str();
    }
    out += '}';
    return out;
}

CurrencyBalances ReadWalletChunk(std::string_view text) { return WalletReader(text).Read(); }

}  // namespace precinct::model
