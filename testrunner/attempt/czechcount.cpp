#include "czechcount.h"

#include <string>

namespace testrunner {

bool CzechTakesZe(int count) {
    if (count <= 0) {
        return false;
    }
    const std::string digits = std::to_string(count);
    // The genitive's first word: sto, šest, sedm, dvou, tří, čtyř, and their -náct and -desát
    // forms.
    switch (digits[0]) {
    case '1':
        return digits.size() == 3 ? true
               : digits.size() == 2
                   ? digits[1] == '3' || digits[1] == '4' || digits[1] == '6' || digits[1] == '7'
                   : false;
    case '2':
    case '3':
    case '4':
        return digits.size() == 1 || (digits[0] != '2' && digits.size() == 2);
    case '6':
    case '7':
        return digits.size() <= 2;
    default:
        return false;
    }
}

} // namespace testrunner
