#pragma once

#include "bank.h"

#include <QByteArray>

#include <string>

// The message a JSON bank is refused with, or "" when it is read.
inline std::string BankErrorOf(const std::string& json) {
    try {
        mkpackage::ParseQuestionBank(QByteArray::fromStdString(json));
    } catch (const mkpackage::BankError& e) {
        return e.what();
    }
    return "";
}
