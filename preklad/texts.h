#pragma once

#include "dictionaryerror.h"

#include <QCoreApplication>
#include <QString>

#include <exception>

namespace preklad {

// The context of the program's words outside its windows: Czech in the sources, English from
// the catalogue.
class Texts {
    Q_DECLARE_TR_FUNCTIONS(preklad)
};

// The caption of the start-up error's box.
QString StartupErrorCaption();
// Why the dictionary cannot be used, in the user's language.
QString DictionaryErrorText(const DictionaryError& error);
// Why the dictionary's index cannot be kept, in the user's language.
QString IndexProblemText(const IndexProblem& problem);
// What the error box says about an error that ended an event handler.
QString ErrorText(const std::exception& error);

} // namespace preklad
