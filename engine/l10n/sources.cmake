# engine/l10n: one line a file (paths relative to engine/).
list(APPEND ENGINE_SOURCES
  l10n/TermsTable.cpp
  l10n/Localization.cpp
  l10n/LocalizedText.cpp
)
