#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "scene/platform.h"
#include "windows_api.h"

namespace vipsor {

// The resource name that holds the data the scene names: upper case, with
// "_" for every "/" and "."; "pictures/ptica.decoded" is
// PICTURES_PTICA_DECODED. The build names the exe's RCDATA resources so.
std::string ResourceNameOf(std::string_view name);

// The data of an RCDATA resource of `module`, where it lies in the loaded
// exe, for as long as the program runs; none when there is none.
std::optional<HeldData> ResourceData(HMODULE module, std::string_view name);

}  // namespace vipsor
