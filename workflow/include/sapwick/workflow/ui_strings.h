// The interface texts, in a Russian and an English filling. Texts are UTF-8; the window shows
// them as they are, and documents never receive them.
#pragma once

#include <string>

namespace sapwick {

struct UiStrings {
    std::string LabelFileName;
    std::string LabelFileSize;
    std::string LabelTagCount;
    std::string LabelRemovedTags;
    std::string StateWaiting;
    std::string LabelRemovedBytes;
    std::string ButtonBrowse;
    std::string MenuFile;
    std::string MenuOpen;
    std::string MenuSave;
    std::string MenuLanguage;
    std::string MenuRussian;
    std::string MenuEnglish;
    std::string ButtonOptimize;
    std::string BatchTitle;
    std::string MenuFormatting;
    std::string LevelMaximum;
    std::string LevelApproximate;
    std::string LevelClean;
    std::string MenuBatchOptions;
    std::string StateChoosingFiles;
    std::string BatchReplaceOriginal;
    std::string BatchAskEachFile;
    std::string BatchPrefixOpt;
    std::string BatchOtherFolder;
    std::string MenuHelp;
    std::string MenuAbout;
    std::string LabelFilesChosen;
    std::string LabelFilesOptimized;
    std::string LabelSaveFolder;
    std::string LabelBefore;
    std::string LabelAfter;
    std::string UnitBytes;
    std::string MsgNotHtml;
    std::string MsgNotWord;
    std::string MsgNoBody;
    std::string StatusFormatPrefix;
    std::string StatusStatePrefix;
    std::string MsgNothingChosen;
    std::string StateFinished;
    std::string StateProcessing;
    std::string LabelTotalTags;
    std::string LabelTotalRemovedTags;
    std::string LabelTotalSize;
    // Shown in both languages.
    std::string MsgHelpNotFound;
    // Files that could not be read or written, each followed by its lines "path (reason)".
    std::string MsgCannotRead;
    std::string MsgCannotWrite;
    // Pictures that were not copied on purpose (they lie outside the document's folder, or are
    // no regular files), each followed by its line "path (reason)"; the document is stored.
    std::string MsgPicturesSkipped;
    // The end of a batch: documents left as they were, one line "name (reason)" each.
    std::string MsgBatchNotStored;
    std::string ReasonCannotRead;
    std::string ReasonNoText;
    std::string ReasonNoBody;
    std::string ReasonTooLarge;          // followed by ": N" and UnitBytes
    std::string ReasonAlreadyOptimized;  // a result of this program, left as it is
    // Refused by the batch rules before anything is read: each followed by " " and the other
    // document's name (SharesPictureFolder then by ": " and the folder).
    std::string ReasonRepeated;
    std::string ReasonOverwritesOther;
    std::string ReasonSharesPictureFolder;
    std::string ReasonReplacesItself;  // on its own
    // A single document that could not be optimized, followed by its line "path (reason)".
    std::string MsgNotOptimized;
    // An OtherFolder batch that cannot start.
    std::string MsgNoBatchFolder;
    std::string MsgBatchFolderIsSource;
    // Save before a document was optimized.
    std::string MsgNothingToSave;
    // Status panel 1 after a save, followed by the saved file.
    std::string StateSavedTo;
    // A file or address that no program could be started for, followed by it on its own line.
    std::string MsgCannotOpen;
    // Files the program was started with that it did not open, one line "path (reason)" each.
    std::string MsgNotOpened;
    std::string ReasonNotFound;
    std::string ReasonNotAPage;
    std::string ReasonOtherFolder;
};

void FillRussianStrings(UiStrings& strings);
void FillEnglishStrings(UiStrings& strings);

}  // namespace sapwick
