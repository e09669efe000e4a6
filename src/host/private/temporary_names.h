#pragma once
// The hidden names under which a replaced file is written before it takes its place, and
// the clearing away of such files left by a process that was killed before the rename.
#include <sys/types.h>

#include <string>

namespace host_detail {

// ".NAME.PID.SERIAL~" in the target's folder: hidden, beside its target, and telling
// which process writes it.
std::string TemporaryNameFor(const std::string& folder, const std::string& base, pid_t pid, unsigned serial);

// The process that writes a file of that name (the last part of a path), or 0 when the
// name is not one of ours.
pid_t WriterOfTemporary(const std::string& name);

// Removes from folder the temporary files whose writer no longer runs. Files of any other
// name, folders, links and files of a running process are left alone; nothing is reported.
void RemoveStaleTemporaries(const std::string& folder);

}  // namespace host_detail
