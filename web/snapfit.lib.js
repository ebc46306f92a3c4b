// Page helpers that SDL's browser audio calls from its inline scripts, which the linker
// cannot see; depending on them here keeps them in the build.
mergeInto(LibraryManager.library, {
  snapfit_page_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  snapfit_page_helpers: function () {},
});
