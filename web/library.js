// JavaScript helpers SDL's audio calls from its inline JavaScript, which does not pull them in by itself
// (linked with --js-library; kept by naming rf_sdl_audio_helpers in DEFAULT_LIBRARY_FUNCS_TO_INCLUDE).
mergeInto(LibraryManager.library, {
    rf_sdl_audio_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
    rf_sdl_audio_helpers: function () {},
});
