/*
 * Builds the texts the user reads about failures. The Czech sources pass through Texts::tr, so a
 * catalogue can replace them. Each DictionaryError reason maps to one message with the error's
 * subject filled in through PathText. An index problem joins its cause to the folder it concerns,
 * and ErrorText picks the right builder for any exception by its dynamic type.
 */
#include "texts.h"

#include "dictionary.h"
#include "fileerrortext.h"
#include "systempath.h"

namespace preklad {

namespace {

QString systemText(const std::string& text) {
    return PathText(text);
}

QString reasonText(const DictionaryError& error) {
    const QString subject = systemText(error.subject());
    using Reason = DictionaryError::Reason;
    // The switch has no default. A reason value it does not list falls through to the exception's
    // own what() text below.
    switch (error.reason()) {
    case Reason::Missing:
        return preklad::Texts::tr("Nenalezena knihovna DLL");
    case Reason::UnknownEncoding:
        return preklad::Texts::tr("Neznámé kódování slovníku: %1").arg(subject);
    case Reason::UnusableEncoding:
        return preklad::Texts::tr("Kódování %1 nelze pro slovník použít: středník, konce řádků "
                                  "a číslice v něm nejsou bajty ASCII")
            .arg(subject);
    case Reason::NoCollation:
        return preklad::Texts::tr("Pro národní prostředí %1 chybí řazení").arg(subject);
    case Reason::TooBig:
        // When the subject is empty, the variant without the "%1:" prefix is used, so no bare
        // colon starts the message.
        return subject.isEmpty()
                   ? preklad::Texts::tr("Slovník je příliš velký (musí být menší než 2 GiB)")
                   : preklad::Texts::tr("%1: slovník je příliš velký (musí být menší než 2 GiB)")
                         .arg(subject);
    case Reason::NotRegularFile:
        return preklad::Texts::tr("%1: není obyčejný soubor, slovník z něj nelze číst")
            .arg(subject);
    case Reason::Unreadable:
        // Both values are filled in one arg call, so a subject that itself contains "%2" is not
        // replaced a second time.
        return preklad::Texts::tr("%1: slovník nelze přečíst (%2)")
            .arg(subject, SystemErrorReason(error.systemError()));
    case Reason::NoMemoryToLoad:
        return preklad::Texts::tr("%1: na načtení slovníku nestačí paměť").arg(subject);
    case Reason::NoMemoryToSort:
        return preklad::Texts::tr("Na seřazení slovníku nestačí paměť");
    }
    return QString::fromStdString(error.what());
}

} // namespace

QString StartupErrorCaption() {
    return preklad::Texts::tr("chyba");
}

QString IndexProblemText(const IndexProblem& problem) {
    // With no folder there is nothing to name, so the fixed text is returned before the folder and
    // the cause are formatted. The NoFolder case inside the switch only completes it.
    if (problem.cause == IndexProblem::Cause::NoFolder) {
        return preklad::Texts::tr("není známa složka pro indexy");
    }
    QString cause;
    switch (problem.cause) {
    case IndexProblem::Cause::SystemError:
        cause = SystemErrorReason(problem.systemError);
        break;
    case IndexProblem::Cause::Link:
        cause = preklad::Texts::tr("je to odkaz, ne složka");
        break;
    case IndexProblem::Cause::OtherOwner:
        cause = preklad::Texts::tr("patří jinému uživateli");
        break;
    case IndexProblem::Cause::OpenToOthers:
        cause = preklad::Texts::tr("mohou do ní zapisovat i jiní uživatelé");
        break;
    case IndexProblem::Cause::NoFolder:
        break;
    }
    const QString folder = systemText(problem.folder);
    // FolderUnusable says the folder itself cannot be used. Every other kind says that the index
    // could not be saved into it.
    return problem.kind == IndexProblem::Kind::FolderUnusable
               ? preklad::Texts::tr("Složku indexů %1 nelze použít: %2").arg(folder, cause)
               : preklad::Texts::tr("Index slovníku nelze uložit do %1: %2").arg(folder, cause);
}

QString DictionaryErrorText(const DictionaryError& error) {
    const QString reason = reasonText(error);
    // Errors that end the program get a closing sentence saying so.
    return error.endsProgram() ? preklad::Texts::tr("%1. Program bude ukončen").arg(reason)
                               : reason;
}

QString ErrorText(const std::exception& error) {
    // A DictionaryError is tested first, then a ListIndexError, whose out-of-range index is shown.
    // Any other exception shows its what() text as it stands.
    if (const auto* dictionary = dynamic_cast<const DictionaryError*>(&error)) {
        return DictionaryErrorText(*dictionary);
    }
    if (const auto* list = dynamic_cast<const ListIndexError*>(&error)) {
        return preklad::Texts::tr("Index seznamu mimo rozsah (%1)").arg(list->index());
    }
    return QString::fromStdString(error.what());
}

} // namespace preklad
