// SPDX-License-Identifier: MIT

#pragma once

#include <cstdlib>
#include <memory>

namespace vexlo {

// xcb hands every reply and error over to the caller, to be released with
// free(); held in one of these, none is lost on an early return.
struct FreeXcbReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeXcbReply>;

} // namespace vexlo
