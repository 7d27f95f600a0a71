#pragma once
// What the desktop (libcurl) and browser (fetch) transfers share: request checks, the ways a transfer
// ends, and the answer size past which a reply is refused.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/net/HttpOperation.h"
#include "engine/net/HttpResponse.h"

namespace engine::http {

constexpr size_t kMaxBody = 64u << 20;  // a reply this big is a fault, not data the game wants

// Why the header cannot be sent, or empty when it can. A header line built from a name or value holding
// CR, LF or NUL could smuggle a second header (or end the head) into the request.
std::string HeaderProblem(const std::string& name, const std::string& value);

HttpResponse NetworkError(std::string why);

// Stores the response and runs the waiting callbacks once; a callback that throws is logged and the
// others still run.
void Finish(const std::shared_ptr<detail::HttpState>& state, HttpResponse response);

}  // namespace engine::http
