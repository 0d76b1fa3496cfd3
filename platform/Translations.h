#pragma once
// The programs speak Russian whatever the machine's locale: Qt's own translations of its
// dialogs and buttons (Debian's qt6-translations-l10n), the few texts that catalogue lacks,
// and Russian as the default locale of what Qt writes itself (the file dialogs' file types,
// sizes and dates). Numbers of the programs keep the separator of the user's locale
// (core/NumberText.h), which reads the system locale, not the default one.
#include <QTranslator>
#include <memory>
#include <vector>

// Installs the translators into the running application; each stays installed while its
// object lives.
std::vector<std::unique_ptr<QTranslator>> installRussianTranslations();
