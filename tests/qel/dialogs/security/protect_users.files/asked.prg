LOGOUT
USE people
? name, age
USE
