#pragma once
// FileEditor: the editor of an editor window, bound to one file. It loads the file into its
// growing buffer, saves it safely (the file on disk is replaced only by a complete new copy)
// with an optional backup named after the options, asks for a name when it has none, and
// asks whether to save a modified text before it is closed. Every message goes through the
// editor's dialog hook.
//
// FilePath is the file's full path with its case kept; empty while the editor is untitled.
// Paths hold at most PathCapacity bytes and are never cut: a longer name makes loading fail
// with the read error and saving with the create error.

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/editor_view.h"

namespace atrel {

// The largest file the editor loads.
inline constexpr uint32_t MaxFileSize = MaxBufferSize;

// The backup copy's name for `path`: its directory and base name with `backupExtension`
// ("bak" when empty) in place of its own extension.
std::string BackupNameFor(std::string_view path, std::string_view backupExtension);

// The mask the Save As dialog starts with: "*." + the default extension, "*.txt" without.
std::string SaveAsMask(std::string_view defaultExtension);

class FileEditor : public EditorView {
  public:
    // An empty name makes an untitled, empty editor; otherwise the name is made a full path
    // and the file is loaded (BufferValid tells whether that worked).
    FileEditor(const Rect& bounds, ScrollBar* horizontalBar, ScrollBar* verticalBar,
               PositionDisplay* indicator, std::string_view fileName);
    // An empty editor for an object stream to fill.
    explicit FileEditor(StreamLoad);

    std::string FilePath;

    // Reads FilePath into the buffer; after a failure (reported) the editor is empty.
    bool LoadFromFile();
    // Writes the text to FilePath, with a backup when backups are on. The text stays
    // modified after a failure (reported), and the file on disk stays as it was.
    bool SaveToFile();
    // Save As for an untitled editor, else SaveToFile.
    bool SaveCommand();
    // Asks for a name (the dialog starts on SaveAsMask) and saves under it. Cancel keeps the
    // name the editor had. The clipboard's editor stays untitled afterwards.
    bool SaveAsCommand();
    // Command 0 asks whether the editor was built; any other asks to save a modified text.
    bool CanClose(uint16_t command);
    // The user answered No to the save question of the close under way: the text is
    // discarded when the window really closes, and the close's later questions pass.
    bool DiscardAgreed = false;

    void OnEvent(Event& e) override;
    void UpdateEditCommands() override;
    bool IsValid(uint16_t command) override;
    // Forgets a No given for a close that did not happen: the text stays modified and asks
    // again next time.
    void CloseAbandoned() override { DiscardAgreed = false; }
    // The editor's part, FilePath and the selection and caret; the text is not stored.
    // Loading reads a titled editor's file again (a file that cannot be read is reported
    // and leaves the editor invalid) and takes the stored selection back when it still fits.
    void Store(ObjectWriter& out) const override;
    void Load(ObjectReader& in) override;
};

}  // namespace atrel
