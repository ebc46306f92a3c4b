list(APPEND ENGINE_SOURCES l10n/TermsTable.cpp l10n/Localization.cpp l10n/LocalizedText.cpp)
list(APPEND ENGINE_TEST_SOURCES engine/l10n_test.cpp)
