// Found before Qt's own header when the core is compiled: every Qt GUI and widget header
// includes it, so any of them included into the core, however named, stops the build.
#error "core/ knows no window: Qt GUI and widget headers belong in platform/ or a program"
