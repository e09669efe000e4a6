#pragma once
// One part of a zip archive (an XLSX workbook is one) changed in place: the other parts
// are copied as they are, compressed bytes and all.
#include <functional>
#include <string>
#include <string_view>

namespace document_detail {

// Inflates the part named `part`, lets edit change its bytes, deflates it again and
// rebuilds the archive in zip. False, and zip unchanged, when the archive cannot be read,
// the part is not there, or edit returns false.
bool EditZipPart(std::string& zip, std::string_view part, const std::function<bool(std::string&)>& edit);

}  // namespace document_detail
