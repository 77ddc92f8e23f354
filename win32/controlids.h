#pragma once

namespace orbanex::win32 {

// The control ids of the windows, named as the design names the controls, so that tests find
// them with GetDlgItem.
enum ControlId : int {
    // The main window.
    Panel1 = 101,
    File001,
    Dir001,
    Drive001,
    Ftype,
    FileList,
    Panel3,
    GroupBox1,
    Label1,
    Label2,
    Label3,
    Label4,
    ScrollBar1,
    ScrollBar2,
    Crop,
    Progress,
    start001,
    end001,
    start002,
    end002,
    // Its menu.
    Exit1 = 201,
    QuickLook1,
    About,
    ProgramHelp,
    SelectCleanPart1,
    Coastlines1,
    SelectRegion1,
    ElementSets1,
    // The About window.
    AboutPanel1 = 301,
    Image1,
    progname,
    Version,
    Date,
    AboutLabel3,
    AboutLabel4,
    Button1,
    // The quick look.
    Channel = 401,
    NorthUp,
    Picture,
    Info,
    Zoom,
    Coasts,
    // The region dialog.
    South = 501,
    West,
    North,
    East,
    RegionHint,
    RegionOk,
    RegionCancel,
};

} // namespace orbanex::win32
