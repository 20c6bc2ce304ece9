#pragma once
// Save-as helpers of the commands-base library: the file type and drawing version
// that a save-as filter stands for. Called by the save commands and by the
// program's automation helper for the default save-as format.

class CTqFileData;

class CTqCommandSaveBase
{
public:
    // Fills the record's file type and drawing version for the save-as filter at
    // filterIndex. mode 0 is the plain save-as; fileType -1 lets the filter decide
    // the type. An index outside the filters gives the current drawing format.
    static void GetFileData(int mode, int filterIndex, int fileType, CTqFileData* data);
};
