// Runs a test under a locale whose decimal point is ",": de_DE.UTF-8 when the system has it,
// otherwise a C++ global locale with a "," decimal point. Restores the previous locales after.
#pragma once

#include <clocale>
#include <locale>
#include <string>

namespace precinct::framework::config_test {

class CommaLocale {
public:
    CommaLocale() : _previousC(std::setlocale(LC_ALL, nullptr)), _previousCpp(std::locale()) {
        if (std::setlocale(LC_ALL, "de_DE.UTF-8")) {
            std::locale::global(std::locale("de_DE.UTF-8"));
            _system = true;
        } else {
            std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
        }
    }
    ~CommaLocale() {
        std::locale::global(_previousCpp);
        std::setlocale(LC_ALL, _previousC.c_str());
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    // True when the C library's locale changed as well (the system has de_DE).
    bool System() const { return _system; }

private:
    struct CommaPoint : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };

    std::string _previousC;
    std::locale _previousCpp;
    bool _system = false;
};

}  // namespace precinct::framework::config_test
