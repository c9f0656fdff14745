PARAMETER TreeView
new TREEITEM(TreeView, "ORDERS")
with (TreeView.ORDERS)
   text = "Orders"
   bold = true
endwith
new TREEITEM(TreeView.ORDERS, "OPEN")
