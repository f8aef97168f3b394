#pragma once
// FileEditor: the editor of an editor window, bound to one file. It loads the file into its
// growing buffer, saves it safely (the file on disk is replaced only by a complete new copy)
// with an optional backup named after the options, asks for a name when it has none, and
// asks whether to save a modified text before it is closed. Every message goes through the
// editor's dialog hook.
//
// Line ends: a file whose line breaks are all bare LF is held with CR LF and saved with LF;
// every other file is held and saved byte for byte (see line_ends.h). A save asks before it
// replaces a file that changed on disk since it was loaded or last saved here, and Save As
// asks before it replaces another existing file.
//
// FilePath is the file's full path with its case kept; empty while the editor is untitled.
// Paths hold at most PathCapacity bytes and are never cut: a longer name makes loading fail
// with the read error and saving with the create error.

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/editor_view.h"
#include "editor/line_ends.h"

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
    // How the file breaks its lines; an untitled editor's text is saved as it is held.
    LineEnds FileLineEnds = LineEnds::AsStored;

    // The bytes a save writes: the held text in the file's line-end convention (the
    // emergency save writes the same).
    std::string FileBytes() const;
    // True when FilePath's size or modification time differs from what it had when this
    // editor last loaded or saved it. A file that is gone, or one this editor has not read
    // or written, has not changed.
    bool ChangedOnDisk() const;

    // Reads FilePath into the buffer; after a failure (reported) the editor is empty.
    bool LoadFromFile();
    // Writes FileBytes to FilePath, with a backup when backups are on. A file changed on
    // disk is replaced only when the user agrees. The text stays modified after a failure
    // (reported) or a refusal, and the file on disk stays as it was.
    bool SaveToFile();
    // Save As for an untitled editor, else SaveToFile.
    bool SaveCommand();
    // Asks for a name (the dialog starts on SaveAsMask, in the directory of the editor's file
    // when it has one) and saves under it. Another file of the chosen name is replaced only
    // when the user agrees; No shows the dialog again with the chosen name in its line.
    // Cancel keeps the name the editor had.
    // The clipboard's editor stays untitled afterwards.
    bool SaveAsCommand();
    // Command 0 asks whether the editor was built; any other asks to save a modified text,
    // with the editor's window brought to the front first, so the user sees which text the
    // question is about.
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

  private:
    // Size and modification time of FilePath when this editor last read or wrote it.
    struct DiskStamp {
        bool known = false;
        int64_t size = 0;
        int64_t modifiedNs = 0;
    };
    void TakeDiskStamp();
    DiskStamp stamp_;
};

}  // namespace atrel
