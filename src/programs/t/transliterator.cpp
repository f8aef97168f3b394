// A run of t.exe from SOURCE's bytes to DEST's. SOURCE is read and converted a piece at a
// time, each piece ending at a line end, which no reading crosses, so the pieces read as the
// whole would. A file DEST receives nothing until everything is converted, and then only
// through the safe writer (a temporary file beside DEST renamed over it), so a failed run
// leaves no half file and an existing DEST as it was. DEST is never SOURCE itself: writing
// the transliteration over the romanised text would lose the text.

#include "programs/t/transliterator.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <span>

#include "platform/safe_file_writer.h"
#include "programs/t/source_encoding.h"
#include "programs/t/suggest.h"

namespace t_exe {
namespace {

constexpr std::string_view kStdio = "-";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string NameOf(const std::string& path, std::string_view stdio_name) {
    return path == kStdio ? std::string(stdio_name) : path;
}

std::string Problem(const std::string& file, std::string_view cause) {
    return "t.exe: " + file + ": " + std::string(cause);
}

constexpr size_t kPieceBytes = 1 << 18;

// Opens SOURCE for reading ("-": standard input); returns the descriptor or -errno.
int OpenSource(const std::string& source) {
    const int fd = source == kStdio ? STDIN_FILENO : open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -errno;
    struct stat info {};
    int error = fstat(fd, &info) != 0 ? errno : 0;
    if (error == 0 && S_ISDIR(info.st_mode)) error = EISDIR;
    if (error == 0) return fd;
    if (fd != STDIN_FILENO) close(fd);
    return -error;
}

// One read of up to `size` bytes; returns the count or -errno.
ssize_t ReadSome(int fd, char* buffer, size_t size) {
    for (;;) {
        const ssize_t got = read(fd, buffer, size);
        if (got >= 0 || errno != EINTR) return got < 0 ? -errno : got;
    }
}

int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        bytes.remove_prefix(static_cast<size_t>(put));
    }
    return 0;
}

// True when DEST names the file already open as SOURCE (through any name or link).
bool IsSourceItself(int source_fd, const std::string& dest) {
    struct stat source {};
    struct stat target {};
    if (fstat(source_fd, &source) != 0 || stat(dest.c_str(), &target) != 0) return false;
    return source.st_dev == target.st_dev && source.st_ino == target.st_ino;
}

// True when standard output is the very file SOURCE is read from (`t.exe f.txt - >> f.txt`):
// the run would read its own output for ever. Only a regular file counts; a terminal or a
// pipe on both sides is the ordinary filter.
bool OutputIsSource(int source_fd) {
    struct stat source {};
    struct stat output {};
    if (fstat(source_fd, &source) != 0 || fstat(STDOUT_FILENO, &output) != 0) return false;
    return S_ISREG(output.st_mode) && source.st_dev == output.st_dev &&
           source.st_ino == output.st_ino;
}

// A DEST that is a device or a pipe (/dev/null, a named pipe) cannot be replaced by a
// renamed file; it is written as it stands. Returns errno, -1 when DEST is no such thing.
int WriteToDevice(const std::string& dest, std::string_view bytes) {
    struct stat info {};
    if (stat(dest.c_str(), &info) != 0 || !(S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)))
        return -1;
    const int fd = open(dest.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = WriteAll(fd, bytes);
    if (close(fd) != 0 && error == 0) error = errno;
    return error;
}

}  // namespace

romanise::InformalReader* InformalReaderOf(std::string& problem) {
    static std::string why;
    static const std::unique_ptr<romanise::InformalReader> reader =
        romanise::InformalReader::OpenInstalled(why);
    problem = why;
    return reader.get();
}

std::string_view ReadableText(std::string_view input, const Invocation& run, std::string& storage,
                              std::string_view& mark) {
    InputEncoding encoding = EncodingToRead(run);
    if (encoding == InputEncoding::Detect)
        encoding = ReadsAsUtf8(input) ? InputEncoding::Utf8 : InputEncoding::Cp437;
    return ReadableText(input, encoding, storage, mark);
}

std::string_view ReadableText(std::string_view input, InputEncoding encoding, std::string& storage,
                              std::string_view& mark) {
    mark = {};
    const std::string_view text = DecodeAs(encoding, input, storage);
    // A UTF-8 file's byte order mark says how the file is written, not what it says.
    if (encoding == InputEncoding::Utf8 && text.starts_with(kByteOrderMark)) {
        mark = kByteOrderMark;
        return text.substr(kByteOrderMark.size());
    }
    return text;
}

void PieceConverter::Feed(std::string_view bytes, std::string& out) {
    // Only the new bytes are searched: what was held has no line end, and searching it
    // again on every feed would make a text without line ends quadratic.
    const size_t new_line_end = bytes.rfind('\n');
    const size_t line_end =
        new_line_end == std::string_view::npos ? std::string::npos : held_.size() + new_line_end;
    held_.append(bytes);
    if (line_end == std::string::npos) return;
    ConvertPiece(std::string_view(held_).substr(0, line_end + 1), out);
    held_.erase(0, line_end + 1);
}

void PieceConverter::Finish(std::string& out) {
    if (!held_.empty() || first_) ConvertPiece(held_, out);
    held_.clear();
    decoder_.Finish([&](std::string_view text, bool at_start, InputEncoding encoding) {
        ConvertText(text, at_start, encoding, out);
    });
}

void PieceConverter::ConvertPiece(std::string_view piece, std::string& out) {
    first_ = false;
    decoder_.Feed(piece, [&](std::string_view text, bool at_start, InputEncoding encoding) {
        ConvertText(text, at_start, encoding, out);
    });
}

void PieceConverter::ConvertText(std::string_view text, bool at_start, InputEncoding encoding,
                                 std::string& out) {
    // Only the text's opening can hold the byte order mark, and only UTF-8 has one.
    if (at_start && encoding == InputEncoding::Utf8 && text.starts_with(kByteOrderMark)) {
        out.append(kByteOrderMark);
        text.remove_prefix(kByteOrderMark.size());
    }
    if (run_.reverse) {
        out += romanise::ToRoman(text, run_.scheme);
    } else if (run_.informal) {
        std::string problem;
        romanise::InformalReader* reader = InformalReaderOf(problem);
        // Transliterate checks the reader first; without one the words read strictly.
        out += reader ? reader->ToTamil(text) : romanise::ToTamil(text, run_.scheme);
    } else {
        out += romanise::ToTamil(text, run_.scheme);
    }
}

std::string Convert(std::string_view input, const Invocation& run) {
    PieceConverter converter(run);
    std::string out;
    converter.Feed(input, out);
    converter.Finish(out);
    return out;
}

Outcome Transliterate(const Invocation& run) {
    Outcome outcome;
    const std::string source_name = NameOf(run.source, "standard input");
    const std::string dest_name = NameOf(run.dest, "standard output");
    const bool to_stdout = run.dest == kStdio;
    const bool suggest = run.suggest && !run.quiet;
    std::string model_problem;
    romanise::InformalReader* reader = nullptr;
    if ((run.informal && !run.reverse) || suggest) {
        try {
            reader = InformalReaderOf(model_problem);
        } catch (const std::bad_alloc&) {
            outcome.exit_code = kNotEnoughMemory;
            outcome.problem = "t.exe: " + std::string(romanise::kInformalModelFile) +
                              ": not enough memory to load it";
            return outcome;
        }
        // The model is an input of the informal reading: without it the run cannot be done.
        if (reader == nullptr && run.informal && !run.reverse) {
            outcome.exit_code = kInputNotFound;
            outcome.problem = "t.exe: " + model_problem;
            return outcome;
        }
    }
    const int fd = OpenSource(run.source);
    if (fd < 0) {
        outcome.exit_code = fd == -ENOMEM ? kNotEnoughMemory : kInputNotFound;
        outcome.problem = Problem(source_name, std::strerror(-fd));
        return outcome;
    }
    if (to_stdout ? OutputIsSource(fd) : IsSourceItself(fd, run.dest)) {
        if (fd != STDIN_FILENO) close(fd);
        outcome.exit_code = kOutputWriteError;
        outcome.problem =
            Problem(dest_name, "is " + source_name + " itself, whose text would be lost");
        return outcome;
    }
    try {
        PieceConverter converter(run);
        std::string output;
        std::string input;  // the whole of SOURCE, kept only for --suggest
        std::string buffer(kPieceBytes, '\0');
        const auto fail = [&](int code, const std::string& file, std::string_view cause) {
            outcome.exit_code = code;
            outcome.problem = Problem(file, cause);
        };
        for (bool done = false; !done;) {
            const ssize_t got = ReadSome(fd, buffer.data(), buffer.size());
            if (got < 0) {
                fail(kInputNotFound, source_name, std::strerror(static_cast<int>(-got)));
                break;
            }
            const std::string_view block(buffer.data(), static_cast<size_t>(got));
            if (suggest) input.append(block);
            if (got == 0) {
                converter.Finish(output);
                done = true;
            } else {
                converter.Feed(block, output);
            }
            if (to_stdout && !output.empty()) {
                if (const int error = WriteAll(STDOUT_FILENO, output)) {
                    fail(kOutputWriteError, dest_name, std::strerror(error));
                    break;
                }
                output.clear();
            }
        }
        if (fd != STDIN_FILENO) close(fd);
        if (outcome.exit_code != kDone) return outcome;
        if (suggest) {
            std::string storage;
            std::string_view mark;
            outcome.notes =
                Suggest(ReadableText(input, run, storage, mark), run, reader, model_problem);
        }
        if (to_stdout) return outcome;
        if (const int error = WriteToDevice(run.dest, output); error >= 0) {
            if (error != 0) fail(kOutputWriteError, dest_name, std::strerror(error));
            return outcome;
        }
        const auto bytes =
            std::span(reinterpret_cast<const uint8_t*>(output.data()), output.size());
        const atrel::SaveResult saved =
            atrel::WriteFileSafely(run.dest, bytes, {}, atrel::PathLimit::Host);
        if (!saved.Ok()) fail(kOutputWriteError, dest_name, saved.status.errorText);
    } catch (const std::bad_alloc&) {
        if (fd != STDIN_FILENO) close(fd);
        outcome.exit_code = kNotEnoughMemory;
        outcome.problem = Problem(source_name, "not enough memory");
    }
    return outcome;
}

}  // namespace t_exe
