// The message formatter: walks the format once, taking the arguments in order. Every
// argument kind prints under every placeholder (a number under %s prints its digits, a
// text under %d prints itself), so a mismatched call still shows the whole message.

#include "framework/dialogs/message_format.h"

namespace atrel {

namespace {

std::string ArgText(const FormatArg& arg) {
    if (const auto* text = std::get_if<std::string>(&arg)) return *text;
    return std::to_string(std::get<long>(arg));
}

}  // namespace

std::string FormatMessage(std::string_view format, const FormatArgs& args) {
    std::string out;
    out.reserve(format.size());
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c != '%' || i + 1 == format.size()) {
            out += c;
            continue;
        }
        char spec = format[i + 1];
        if (spec == '%') {
            out += '%';
            ++i;
        } else if (spec == 's' || spec == 'd') {
            if (next < args.size()) out += ArgText(args[next++]);
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace atrel
