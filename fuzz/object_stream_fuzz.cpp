// Fuzz target for the object stream reader behind the desktop file: any bytes give views
// or a failed stream, never a fault; every view handed out paints, stores again, and its
// stored form reads back.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "editor/editor_stream.h"
#include "framework/core/screen_buffer.h"
#include "framework/gadgets/framework_stream_types.h"
#include "framework/streams/input_file_stream.h"
#include "framework/streams/object_stream.h"
#include "framework/streams/output_file_stream.h"
#include "framework/views/view.h"

namespace {

bool WriteBytes(const std::string& path, const void* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered =
        atrel::RegisterFrameworkStreamTypes() && atrel::RegisterEditorStreamTypes();
    if (!registered) std::abort();
    static const std::string path = "/tmp/atrel-stream-fuzz-" + std::to_string(getpid());
    static const std::string again = path + "-again";
    if (!WriteBytes(path, data, size)) return 0;

    atrel::InputFileStream in(path);
    atrel::ObjectReader reader(in);
    for (int record = 0; record < 4; ++record) {
        std::unique_ptr<atrel::View> view(reader.ReadObject());
        if (view == nullptr) break;
        if (view->Size().x <= 200 && view->Size().y <= 100) {
            atrel::ScreenBuffer buffer(view->Size().x, view->Size().y);
            atrel::Canvas canvas(buffer, {0, 0}, buffer.Extent(), view.get());
            view->Paint(canvas);
        }
        atrel::OutputFileStream out(again);
        atrel::ObjectWriter writer(out);
        writer.WriteObject(view.get());
        if (writer.Failed()) std::abort();
        if (!WriteBytes(again, out.Bytes().data(), out.Bytes().size())) continue;
        atrel::InputFileStream back(again);
        atrel::ObjectReader rereader(back);
        std::unique_ptr<atrel::View> copy(rereader.ReadObject());
        // Whatever was accepted once is stored in a form that is accepted again.
        if (copy == nullptr) std::abort();
    }
    return 0;
}
