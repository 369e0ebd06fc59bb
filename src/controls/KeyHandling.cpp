#include "KeyHandling.h"

#include "AccessLetters.h"
#include "AnswerKeys.h"
#include "ButtonKeys.h"
#include "ComposedLetters.h"
#include "KeyPresses.h"
#include "KeyboardHistory.h"
#include "MenuBarKeys.h"
#include "ProgramApplication.h"
#include "ReaderKeys.h"
#include "TypeAhead.h"
#include "TypedEntry.h"

#include <QtGlobal>

void InstallKeyHandling()
{
    auto* app = qobject_cast<ProgramApplication*>(QCoreApplication::instance());
    if (!app)
        qFatal("The program's key handling needs its application object, ProgramApplication.");
    if (app->hasKeyRules())
        return;
    StartKeyboardHistory();

    // The order in which the rules see an event, first to last:
    std::vector<KeyRulePtr> rules;
    // - A screen reader that listens has each typed key before the program: every other rule
    //   sees the key once the reader has let it through, with the time it was typed.
    rules.push_back(ReaderKeysRule());
    // - Keys typed for a window that no longer takes them (one opens over it, or it has closed)
    //   wait for the window that takes the keyboard next: every rule below sees them there.
    rules.push_back(TypeAheadRule());
    // - The compose input method's letters become keys, which the rules below then see as any
    //   other.
    rules.push_back(ComposedLettersRule());
    // - Alt let go after a key went down with it is no key of its own: it must not leave the
    //   menu bar holding the keys, whatever a rule below does to that key.
    rules.push_back(AltAloneRule());
    // - A question sees every key typed at it, also those that a rule below stops, since each
    //   of them tells that the user is typing on.
    rules.push_back(QuestionKeysRule());
    // - A repeat, or a key that its popup closed on, is gone before anything acts on it.
    rules.push_back(KeyPressRule());
    // - A command given while the menu bar holds the keys gives them back to the box first, so
    //   that the check of what was typed there (next) finds the box as the user left it.
    rules.push_back(MenuBarKeysRule());
    // - A shortcut or a click that runs a command waits for the check of what was typed into
    //   the box with the focus before anything acts on it.
    rules.push_back(EntryChecksBeforeCommandsRule());
    // - A box's access key, and Alt with a letter meant for no box.
    rules.push_back(BoxAccessKeysRule());
    // - A button's access key clicks at once; Enter presses the focused button.
    rules.push_back(ButtonAccessKeysRule());
    rules.push_back(ButtonEnterKeyRule());
    std::erase(rules, nullptr);
    app->setKeyRules(std::move(rules));
}
