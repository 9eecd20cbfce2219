// mkpackage's bank reader on arbitrary bytes: a bank is either rejected with BankError or encoded.
#include "bank.h"
#include "buildkey.h"

using namespace mkpackage;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        formats::EncodePackage(ParseQuestionBank(QByteArray(reinterpret_cast<const char*>(data),
                                                            static_cast<qsizetype>(size))),
                               DefaultScrambleKey);
    } catch (const BankError&) {
    }
    return 0;
}
