// The list view "SysListView32" and its header control "SysHeader32".
// A list view shows items in one of four modes (icon, small icon, list,
// report); each item has a label, sub-item texts (the report mode's further
// columns), an image, a state (selected, focused, ...) and item data. Items
// live in one array; painting draws only the rows that show. What happens is
// told to the parent as WM_NOTIFY (the LVN_ and NM_ codes); in report mode a
// header control over the columns tells the list view of clicks and width
// changes (HDN_), which it passes on as LVN_COLUMNCLICK or takes as the
// column's new width. Extended styles are kept and answered; the list view
// draws grid lines and full-row selection, the others change nothing drawn.
#pragma once
#include "host/os/common_controls.h"

namespace vorn {

// ---- header control
inline constexpr const char16_t* WC_HEADERW = u"SysHeader32";
// HDS_HORZ is zero, so it cannot be tested as a bit; it names the default.
inline constexpr DWORD HDS_HORZ = 0x0, HDS_BUTTONS = 0x2, HDS_HIDDEN = 0x8;
// These numbers start at 0x1200, clear of the list view's own messages, which end at 0x1076 here.
inline constexpr UINT HDM_GETITEMCOUNT = 0x1200, HDM_DELETEITEM = 0x1202, HDM_LAYOUT = 0x1205, HDM_HITTEST = 0x1206,
                      HDM_GETITEMRECT = 0x1207, HDM_SETIMAGELIST = 0x1208, HDM_GETIMAGELIST = 0x1209,
                      HDM_INSERTITEMW = 0x120A, HDM_GETITEMW = 0x120B, HDM_SETITEMW = 0x120C,
                      HDM_ORDERTOINDEX = 0x120F, HDM_GETORDERARRAY = 0x1211, HDM_SETORDERARRAY = 0x1212;
// HDI_WIDTH and HDI_HEIGHT are the same bit because both refer to the one field cxy.
inline constexpr UINT HDI_WIDTH = 0x1, HDI_HEIGHT = HDI_WIDTH, HDI_TEXT = 0x2, HDI_FORMAT = 0x4, HDI_LPARAM = 0x8,
                      HDI_BITMAP = 0x10, HDI_IMAGE = 0x20, HDI_ORDER = 0x80;
// The low two bits hold one alignment value, so mask with HDF_JUSTIFYMASK and compare; the
// remaining values are separate bits that can be combined with it.
inline constexpr int HDF_LEFT = 0x0, HDF_RIGHT = 0x1, HDF_CENTER = 0x2, HDF_JUSTIFYMASK = 0x3, HDF_IMAGE = 0x800,
                     HDF_BITMAP = 0x2000, HDF_STRING = 0x4000, HDF_OWNERDRAW = 0x8000;
inline constexpr UINT HHT_NOWHERE = 0x1, HHT_ONHEADER = 0x2, HHT_ONDIVIDER = 0x4;
// Notification codes count down from zero in unsigned arithmetic, which wraps: HDN_FIRST is
// 0xFFFFFED4 and HDN_ITEMCHANGINGW, 20 lower, is 0xFFFFFEC0. Compare them as UINT, since a widened
// signed -320 would not match.
inline constexpr UINT HDN_FIRST = 0u - 300u, HDN_ITEMCHANGINGW = HDN_FIRST - 20, HDN_ITEMCHANGEDW = HDN_FIRST - 21,
                      HDN_ITEMCLICKW = HDN_FIRST - 22, HDN_ITEMDBLCLICKW = HDN_FIRST - 23,
                      HDN_DIVIDERDBLCLICKW = HDN_FIRST - 25, HDN_BEGINTRACKW = HDN_FIRST - 26,
                      HDN_ENDTRACKW = HDN_FIRST - 27, HDN_TRACKW = HDN_FIRST - 28;
// The mask says which other fields count, by the HDI_ bits. When text is being fetched, pszText is
// the caller's buffer and cchTextMax its size in characters.
struct HDITEMW {
  UINT mask;
  int cxy;
  LPWSTR pszText;
  HBITMAP hbm;
  int cchTextMax;
  int fmt;
  LPARAM lParam;
  int iImage;
  int iOrder;
};
// Used with HDM_LAYOUT: prc is the room the parent offers, and pwpos receives the place the header
// should take within it.
struct HDLAYOUT {
  RECT* prc;
  WINDOWPOS* pwpos;
};
// The caller fills in pt; flags and iItem carry the answer, as HHT_ bits and an item index.
struct HDHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
};
// The NMHDR comes first so that a WM_NOTIFY receiver can read the code through an NMHDR pointer
// before it knows which larger structure it was given.
struct NMHEADERW {
  NMHDR hdr;
  int iItem;
  int iButton;
  HDITEMW* pitem;
};

// ---- list view
inline constexpr const char16_t* WC_LISTVIEWW = u"SysListView32";
// The view mode is a number in the low two bits, not a set of flags. LVS_LIST is 3, which contains
// the bit of LVS_REPORT, so test (style & LVS_TYPEMASK) == LVS_REPORT; a plain bit test would also
// accept list mode.
inline constexpr DWORD LVS_ICON = 0x0, LVS_REPORT = 0x1, LVS_SMALLICON = 0x2, LVS_LIST = 0x3, LVS_TYPEMASK = 0x3,
                       LVS_SINGLESEL = 0x4, LVS_SHOWSELALWAYS = 0x8, LVS_SORTASCENDING = 0x10,
                       LVS_SORTDESCENDING = 0x20, LVS_SHAREIMAGELISTS = 0x40, LVS_NOLABELWRAP = 0x80,
                       LVS_AUTOARRANGE = 0x100, LVS_EDITLABELS = 0x200, LVS_OWNERDATA = 0x1000,
                       LVS_NOSCROLL = 0x2000, LVS_NOCOLUMNHEADER = 0x4000, LVS_NOSORTHEADER = 0x8000;
inline constexpr DWORD LVS_EX_GRIDLINES = 0x1, LVS_EX_SUBITEMIMAGES = 0x2, LVS_EX_CHECKBOXES = 0x4,
                       LVS_EX_TRACKSELECT = 0x8, LVS_EX_HEADERDRAGDROP = 0x10, LVS_EX_FULLROWSELECT = 0x20,
                       LVS_EX_ONECLICKACTIVATE = 0x40, LVS_EX_TWOCLICKACTIVATE = 0x80, LVS_EX_INFOTIP = 0x400,
                       LVS_EX_LABELTIP = 0x4000, LVS_EX_DOUBLEBUFFER = 0x10000;
inline constexpr UINT LVM_GETBKCOLOR = 0x1000, LVM_SETBKCOLOR = 0x1001, LVM_GETIMAGELIST = 0x1002,
                      LVM_SETIMAGELIST = 0x1003, LVM_GETITEMCOUNT = 0x1004, LVM_DELETEITEM = 0x1008,
                      LVM_DELETEALLITEMS = 0x1009, LVM_GETNEXTITEM = 0x100C, LVM_GETITEMRECT = 0x100E,
                      LVM_GETITEMPOSITION = 0x1010, LVM_HITTEST = 0x1012, LVM_ENSUREVISIBLE = 0x1013,
                      LVM_SCROLL = 0x1014, LVM_REDRAWITEMS = 0x1015, LVM_ARRANGE = 0x1016,
                      LVM_GETEDITCONTROL = 0x1018, LVM_DELETECOLUMN = 0x101C, LVM_GETCOLUMNWIDTH = 0x101D,
                      LVM_SETCOLUMNWIDTH = 0x101E, LVM_GETHEADER = 0x101F, LVM_GETTEXTCOLOR = 0x1023,
                      LVM_SETTEXTCOLOR = 0x1024, LVM_GETTEXTBKCOLOR = 0x1025, LVM_SETTEXTBKCOLOR = 0x1026,
                      LVM_GETTOPINDEX = 0x1027, LVM_GETCOUNTPERPAGE = 0x1028, LVM_UPDATE = 0x102A,
                      LVM_SETITEMSTATE = 0x102B, LVM_GETITEMSTATE = 0x102C, LVM_SETITEMCOUNT = 0x102F,
                      LVM_SORTITEMS = 0x1030, LVM_GETSELECTEDCOUNT = 0x1032,
                      LVM_SETEXTENDEDLISTVIEWSTYLE = 0x1036, LVM_GETEXTENDEDLISTVIEWSTYLE = 0x1037,
                      LVM_SUBITEMHITTEST = 0x1039, LVM_GETSELECTIONMARK = 0x1042, LVM_SETSELECTIONMARK = 0x1043,
                      LVM_GETITEMW = 0x104B, LVM_SETITEMW = 0x104C, LVM_INSERTITEMW = 0x104D,
                      LVM_FINDITEMW = 0x1053, LVM_GETSTRINGWIDTHW = 0x1057, LVM_GETCOLUMNW = 0x105F,
                      LVM_SETCOLUMNW = 0x1060, LVM_INSERTCOLUMNW = 0x1061, LVM_GETITEMTEXTW = 0x1073,
                      LVM_SETITEMTEXTW = 0x1074, LVM_EDITLABELW = 0x1076;
inline constexpr UINT LVIF_TEXT = 0x1, LVIF_IMAGE = 0x2, LVIF_PARAM = 0x4, LVIF_STATE = 0x8, LVIF_INDENT = 0x10;
// Overlay and state images are numbers stored inside the state word, in bits 8 to 11 and 12 to 15.
// State image 2 is therefore 0x2000, and zero in those bits means no image.
inline constexpr UINT LVIS_FOCUSED = 0x1, LVIS_SELECTED = 0x2, LVIS_CUT = 0x4, LVIS_DROPHILITED = 0x8,
                      LVIS_OVERLAYMASK = 0xF00, LVIS_STATEIMAGEMASK = 0xF000;
// The four state filters have the same values as the matching LVIS_ bits; the directions start at
// 0x100, so one of them can be combined with a filter. LVNI_ALL is zero and filters nothing.
inline constexpr UINT LVNI_ALL = 0x0, LVNI_FOCUSED = 0x1, LVNI_SELECTED = 0x2, LVNI_CUT = 0x4,
                      LVNI_DROPHILITED = 0x8, LVNI_ABOVE = 0x100, LVNI_BELOW = 0x200, LVNI_TOLEFT = 0x400,
                      LVNI_TORIGHT = 0x800;
inline constexpr int LVSIL_NORMAL = 0, LVSIL_SMALL = 1, LVSIL_STATE = 2;
inline constexpr UINT LVCF_FMT = 0x1, LVCF_WIDTH = 0x2, LVCF_TEXT = 0x4, LVCF_SUBITEM = 0x8, LVCF_IMAGE = 0x10,
                      LVCF_ORDER = 0x20;
inline constexpr int LVCFMT_LEFT = 0x0, LVCFMT_RIGHT = 0x1, LVCFMT_CENTER = 0x2, LVCFMT_JUSTIFYMASK = 0x3;
// Negative values stand in for a pixel width: -1 fits the column to its item texts, -2 takes the
// header text into account too.
inline constexpr int LVSCW_AUTOSIZE = -1, LVSCW_AUTOSIZE_USEHEADER = -2;
inline constexpr UINT LVFI_PARAM = 0x1, LVFI_STRING = 0x2, LVFI_PARTIAL = 0x8, LVFI_WRAP = 0x20,
                      LVFI_NEARESTXY = 0x40;
// LVHT_ONITEM is the union of icon, label and state icon (2 + 4 + 8 = 0xE). LVHT_ABOVE shares the
// value 0x8 with LVHT_ONITEMSTATEICON, so that bit alone does not tell the two apart.
inline constexpr UINT LVHT_NOWHERE = 0x1, LVHT_ONITEMICON = 0x2, LVHT_ONITEMLABEL = 0x4,
                      LVHT_ONITEMSTATEICON = 0x8, LVHT_ONITEM = 0xE, LVHT_ABOVE = 0x8, LVHT_BELOW = 0x10,
                      LVHT_TORIGHT = 0x20, LVHT_TOLEFT = 0x40;
inline constexpr int LVIR_BOUNDS = 0, LVIR_ICON = 1, LVIR_LABEL = 2, LVIR_SELECTBOUNDS = 3;
// Stored as an item's image to say that the parent supplies it on request, through
// LVN_GETDISPINFOW.
inline constexpr int I_IMAGECALLBACK = -1;
// Counted down from zero like the header codes: LVN_FIRST is 0xFFFFFF9C and LVN_COLUMNCLICK, 8
// lower, is 0xFFFFFF94.
inline constexpr UINT LVN_FIRST = 0u - 100u, LVN_ITEMCHANGING = LVN_FIRST - 0, LVN_ITEMCHANGED = LVN_FIRST - 1,
                      LVN_INSERTITEM = LVN_FIRST - 2, LVN_DELETEITEM = LVN_FIRST - 3,
                      LVN_DELETEALLITEMS = LVN_FIRST - 4, LVN_COLUMNCLICK = LVN_FIRST - 8,
                      LVN_BEGINDRAG = LVN_FIRST - 9, LVN_BEGINRDRAG = LVN_FIRST - 11,
                      LVN_ITEMACTIVATE = LVN_FIRST - 14, LVN_KEYDOWN = LVN_FIRST - 55,
                      LVN_BEGINLABELEDITW = LVN_FIRST - 75, LVN_ENDLABELEDITW = LVN_FIRST - 76,
                      LVN_GETDISPINFOW = LVN_FIRST - 77, LVN_SETDISPINFOW = LVN_FIRST - 78;

// The LVIF_ bits in mask name the fields that count. The state has a second mask: with state
// LVIS_SELECTED and stateMask LVIS_SELECTED | LVIS_FOCUSED, an item becomes selected and loses the
// focus, while its other state bits stay.
struct LVITEMW {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  UINT stateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
  int iIndent;
};
// Works like LVITEMW, but its mask takes the LVCF_ bits, whose values mean other things: 0x1 is
// the format here and the text there.
struct LVCOLUMNW {
  UINT mask;
  int fmt;
  int cx;
  LPWSTR pszText;
  int cchTextMax;
  int iSubItem;
  int iImage;
  int iOrder;
};
// The flags decide which field is the search key: lParam with LVFI_PARAM, psz with LVFI_STRING, pt
// and vkDirection with LVFI_NEARESTXY.
struct LVFINDINFOW {
  UINT flags;
  LPCWSTR psz;
  LPARAM lParam;
  POINT pt;
  UINT vkDirection;
};
// pt is the question; flags, iItem and iSubItem are the answer.
struct LVHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
  int iSubItem;
};
struct NMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
};
// Repeats the fields of NMLISTVIEW in the same order and adds the key flags at the end, so a
// handler reading it as NMLISTVIEW finds the same values. Keep the two in step.
struct NMITEMACTIVATE {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
  UINT uKeyFlags;
};
// Goes both ways: for LVN_GETDISPINFOW the parent fills in the fields that item.mask asks for, for
// LVN_SETDISPINFOW it reads them.
struct NMLVDISPINFOW {
  NMHDR hdr;
  LVITEMW item;
};
struct NMLVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};
using PFNLVCOMPARE = int (*)(LPARAM first, LPARAM second, LPARAM sortData);

}  // namespace vorn
