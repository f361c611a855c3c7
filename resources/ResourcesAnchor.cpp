// The resources are linked as object files of their own; this library only
// carries them to the targets that link it.
