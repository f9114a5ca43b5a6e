// The interface texts, in a Russian and an English filling. Texts are UTF-8; the window shows
// them as they are, and documents never receive them.
#pragma once

#include <string>

#include "sapwick/workflow/interface_language.h"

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
    std::string MenuRecentFiles;
    // The caption of the page view (the optimized document beside the original), followed by
    // " — " and the document's name.
    std::string PageViewCaption;
    // After a heading of the view when a document is too long to be drawn whole.
    std::string PageViewBeginningOnly;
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
    // A page of the user manual that is not there, followed by the path it was looked for at.
    std::string MsgManualNotFound;
    // Files that could not be read or written, each followed by its lines "path (reason)".
    std::string MsgCannotRead;
    std::string MsgCannotWrite;
    // Pictures that were not copied on purpose (they lie outside the document's folder, or are
    // no regular files), each followed by its line "path (reason)"; the document is stored.
    std::string MsgPicturesSkipped;
    std::string ReasonCannotRead;
    std::string ReasonNoText;
    std::string ReasonNoBody;
    std::string ReasonTooLarge;          // followed by ": N" and UnitBytes
    std::string ReasonAlreadyOptimized;  // a result of this program, left as it is
    // "line", the number of a line whose NUL byte would cut the text short, then ReasonNulByte.
    std::string ReasonNulByteLine;
    std::string ReasonNulByte;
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
    std::string ReasonNotLocal;
    // Sizes as a person reads them (size_text.h).
    std::string UnitKilobytes;
    std::string UnitMegabytes;
    std::string UnitGigabytes;
    std::string UnitTerabytes;
    std::string DecimalSeparator;
    std::string WordOf;  // "3 из 5"
    std::string WordFile;  // the state panel while a batch runs: "файл 3 из 5, 1,2 из 40,1 МБ"
    // The Stop button, in Browse's place while a batch runs, and the one of a batch's save dialog.
    std::string ButtonStop;
    std::string ButtonStopBatch;
    std::string StateStopped;  // status panel 1 after a batch was stopped
    // The end of a batch: "Сохранено: 3 из 5.", then "Пакет остановлен. Обработано: 2 из 5."
    std::string BatchStored;
    std::string BatchStopped;
    std::string BatchDone;
    std::string ColumnDocument;  // the list of what became of each document
    std::string ColumnResult;
    std::string ReasonNotSaved;       // AskEachFile, the dialog cancelled
    std::string ReasonStoppedAtSave;  // AskEachFile, the batch stopped in the dialog
    std::string ReasonNotStarted;     // the batch stopped before the document
    std::string ReasonNotWritten;     // followed by ": path (reason)"
    // What the program itself finds wrong with a file (the system's reasons are the C
    // library's).
    std::string ReasonFolder;
    std::string ReasonFifo;
    std::string ReasonCharacterDevice;
    std::string ReasonBlockDevice;
    std::string ReasonSocket;
    std::string ReasonSymbolicLink;
    std::string ReasonNotRegularFile;
    std::string ReasonNoFifoReader;
    std::string ReasonSocketNameTooLong;
    std::string ReasonReplaced;
    std::string ReasonOutsideFolder;
    std::string ReasonFoldersDown;
    std::string WordMoreThan;    // ReasonTooLarge: "more than N bytes" of a stream
    std::string ReasonNotUtf16;  // followed by the byte's number and ReasonNotUtf16End
    std::string ReasonNotUtf16End;
    std::string ReasonNulLine;  // followed by the line's number and ReasonNulLineEnd
    std::string ReasonNulLineEnd;
    std::string ReasonNotHtml;
    // The type of a folder in the file dialogs, where Qt has no translation of its own.
    std::string FolderType;
};

void FillRussianStrings(UiStrings& strings);
void FillEnglishStrings(UiStrings& strings);
void FillStrings(UiStrings& strings, InterfaceLanguage language);

}  // namespace sapwick
