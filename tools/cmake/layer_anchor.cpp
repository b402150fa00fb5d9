// Compiled into every layer library so that a layer whose folder has no
// sources yet still forms a valid static library.
