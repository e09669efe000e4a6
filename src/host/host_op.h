#pragma once
// The kinds of operating-system operation the host counts, so that a test can make the
// Nth one of a kind fail.
enum class HostOp {
  Open,    // opening or creating a file, a device or a temporary file
  Read,    // one read from a file
  Write,   // one write to a file, a device or a print client
  Sync,    // flushing a file to the disk before it replaces its old self
  Close,   // closing a file or a device
  Rename,  // renaming, also the last step of a safe replacement
  Unlink,  // erasing a file
  List,    // reading a folder (directory search, name matching)
  Spawn,   // starting a print client
};
